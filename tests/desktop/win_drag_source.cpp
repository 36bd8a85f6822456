// A plain Win32 program that drags text out through OLE, as Windows programs do: text dragged
// onto the program's search box, under Wine.
//
//     win_drag_source.exe X Y WIDTH HEIGHT TEXT
//
// TEXT is the text to offer, UTF-8 in hexadecimal. The window stands at (X, Y) with the given
// size and prints "ready" once shown. A left press in it starts a drag that offers the text as
// Unicode text (CF_UNICODETEXT) with the copy effect only; the drag prints "dragging" as it starts
// and, when it ends, {"dropped": true or false, "effect": the effect the target chose}.
#include "win_helper.h"

#include <ole2.h>
#include <shlobj.h>

#include <cstring>
#include <utility>

namespace {

using namespace Win32Helper;

std::wstring g_text;

class TTextData final : public TComObject<IDataObject> {
public:
    explicit TTextData(std::wstring text) : m_text(std::move(text)) {}

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        const size_t bytes = (m_text.size() + 1) * sizeof(wchar_t);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (!memory)
            return E_OUTOFMEMORY;
        std::memcpy(GlobalLock(memory), m_text.c_str(), bytes);
        GlobalUnlock(memory);
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override
    {
        return format->cfFormat == CF_UNICODETEXT && (format->tymed & TYMED_HGLOBAL)
                && format->dwAspect == DVASPECT_CONTENT
            ? S_OK
            : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override
    {
        out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (direction != DATADIR_GET)
            return E_NOTIMPL;
        FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return SHCreateStdEnumFmtEtc(1, &text, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::wstring m_text;
};

// The drop comes when the left button goes up; Escape cancels.
class TDropSource final : public TComObject<IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

void Drag()
{
    auto* data = new TTextData(g_text);
    auto* source = new TDropSource;
    PrintLine("dragging");
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
    PrintLine(std::string("{\"dropped\": ") + (result == DRAGDROP_S_DROP ? "true" : "false")
              + ", \"effect\": " + std::to_string(effect) + "}");
    source->Release();
    data->Release();
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: Drag(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fputs("usage: win_drag_source.exe X Y WIDTH HEIGHT TEXT-AS-UTF8-HEX\n", stderr);
        return 2;
    }
    g_text = FromHexUtf8(argv[5]);
    if (OleInitialize(nullptr) != S_OK)
        return 1;
    const HWND window = MakeWindow(L"TermarioDragSource", L"Win32 drag source", WindowProcedure, argv + 1);
    if (!window)
        return 1;
    UpdateWindow(window);
    PrintLine("ready");
    const int code = RunMessageLoop();
    OleUninitialize();
    return code;
}
