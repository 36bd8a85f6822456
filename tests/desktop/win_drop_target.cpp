// A plain Win32 program that takes dropped text through OLE, as Windows programs do: the far
// end of a term dragged out of the list, under Wine.
//
//     win_drop_target.exe X Y WIDTH HEIGHT
//
// Its window stands at (X, Y) with the given size. It prints "ready" once the window is shown;
// then, for each drag that offers Unicode text (CF_UNICODETEXT), "over" when it enters the
// window, and one JSON line per drop: {"text": the text received, "offered": the drop effects
// the source allowed}. It takes the copy effect only, as a text editor does.
#include "win_helper.h"

#include <ole2.h>

namespace {

using namespace Win32Helper;

FORMATETC UnicodeText()
{
    return FORMATETC{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

class TDropTarget final : public TComObject<IDropTarget> {
public:
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        FORMATETC format = UnicodeText();
        m_hasText = data->QueryGetData(&format) == S_OK;
        m_offered = *effect;
        if (m_hasText)
            PrintLine("over");
        *effect = Answer(*effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = Answer(*effect);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        *effect = Answer(*effect);
        FORMATETC format = UnicodeText();
        STGMEDIUM medium{};
        if (*effect == DROPEFFECT_NONE || data->GetData(&format, &medium) != S_OK)
            return S_OK;
        std::wstring text;
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(medium.hGlobal))) {
            // The text ends at its terminating zero, within the memory handed over.
            const size_t room = GlobalSize(medium.hGlobal) / sizeof(wchar_t);
            size_t length = 0;
            while (length < room && chars[length])
                ++length;
            text.assign(chars, length);
            GlobalUnlock(medium.hGlobal);
        }
        ReleaseStgMedium(&medium);
        PrintLine("{\"text\": " + JsonString(text) + ", \"offered\": " + std::to_string(m_offered) + "}");
        return S_OK;
    }

private:
    DWORD Answer(DWORD allowed) const
    {
        return m_hasText && (allowed & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    bool m_hasText = false;
    DWORD m_offered = 0;
};

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: win_drop_target.exe X Y WIDTH HEIGHT\n", stderr);
        return 2;
    }
    if (OleInitialize(nullptr) != S_OK)
        return 1;
    const HWND window = MakeWindow(L"TermarioDropTarget", L"Win32 drop target", WindowProcedure, argv + 1);
    auto* target = new TDropTarget;
    if (!window || RegisterDragDrop(window, target) != S_OK)
        return 1;
    UpdateWindow(window);
    PrintLine("ready");
    const int code = RunMessageLoop();
    target->Release();
    OleUninitialize();
    return code;
}
