// What Windows itself knows of the windows on the desktop, read from another program as a
// Windows tool or a screen reader reads it, under Wine:
//
//     win_probe.exe windows        one JSON line per shown top-level window: its handle, process,
//                                  class, title, styles (GetWindowLongPtr), and the window's and
//                                  its client area's rectangles on the screen
//     win_probe.exe text CLASS     the text of the edit control in the top-level window of that
//                                  class (Notepad's: its document), as {"text": ...}
//     win_probe.exe uia HANDLE DEPTH  the window's UI Automation tree down to that depth (0: the
//                                  window's own element): one JSON line per element, {"depth",
//                                  "name", "type"}, or {"error": ...} where UI Automation gives
//                                  nothing
#include "win_helper.h"

#include <oleauto.h>
#include <uiautomationclient.h>

#include <cstring>
#include <vector>

namespace {

using namespace Win32Helper;

std::wstring WindowText(HWND window)
{
    std::wstring text(1024, L'\0');
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             5000, &length))
        return {};
    text.resize(length);
    return text;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::string Rectangle(const RECT& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
    return text;
}

BOOL CALLBACK ReportWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    PrintLine("{\"handle\": " + std::to_string(reinterpret_cast<uintptr_t>(window))
              + ", \"process\": " + std::to_string(process) + ", \"class\": " + JsonString(ClassName(window))
              + ", \"title\": " + JsonString(WindowText(window))
              + ", \"style\": " + std::to_string(static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_STYLE)))
              + ", \"exstyle\": " + std::to_string(static_cast<unsigned long>(GetWindowLongPtrW(window, GWL_EXSTYLE)))
              + ", \"window\": " + Rectangle(outer) + ", \"client\": " + Rectangle(client) + "}");
    return TRUE;
}

int EditText(const wchar_t* className)
{
    const HWND window = FindWindowW(className, nullptr);
    const HWND edit = window ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr;
    if (!edit) {
        PrintLine("{\"error\": \"no edit control in a window of that class\"}");
        return 1;
    }
    PrintLine("{\"text\": " + JsonString(WindowText(edit)) + "}");
    return 0;
}

// UI Automation's own client functions (UIAutomationCoreApi.h of the Windows SDK; MinGW's header
// leaves them out, and does not compile as C++), found in uiautomationcore.dll at run time.
using HUIANODE = struct TUiaNode*;
struct TUiaCondition {
    int conditionType; // ConditionType_True: 0
};
struct TUiaCacheRequest {
    TUiaCondition* viewCondition;
    int scope; // TreeScope_Element: 1
    PROPERTYID* properties;
    int propertyCount;
    PATTERNID* patterns;
    int patternCount;
    int elementMode; // AutomationElementMode_Full: 1
};

struct TUia {
    HRESULT(WINAPI* nodeFromHandle)(HWND, HUIANODE*) = nullptr;
    HRESULT(WINAPI* getPropertyValue)(HUIANODE, PROPERTYID, VARIANT*) = nullptr;
    HRESULT(WINAPI* navigate)(HUIANODE, int, TUiaCondition*, TUiaCacheRequest*, SAFEARRAY**, BSTR*) = nullptr;
    HRESULT(WINAPI* nodeFromVariant)(VARIANT*, HUIANODE*) = nullptr;
    BOOL(WINAPI* nodeRelease)(HUIANODE) = nullptr;

    bool Load()
    {
        const HMODULE module = LoadLibraryW(L"uiautomationcore.dll");
        if (!module)
            return false;
        const auto resolve = [module](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                reinterpret_cast<void*>(GetProcAddress(module, name)));
            return function != nullptr;
        };
        return resolve(nodeFromHandle, "UiaNodeFromHandle") && resolve(getPropertyValue, "UiaGetPropertyValue")
            && resolve(navigate, "UiaNavigate") && resolve(nodeFromVariant, "UiaHUiaNodeFromVariant")
            && resolve(nodeRelease, "UiaNodeRelease");
    }

    // The element next to this one in the given direction, or null.
    HUIANODE Next(HUIANODE node, int direction) const
    {
        TUiaCondition everything{0};
        PROPERTYID none = 0;
        TUiaCacheRequest request{&everything, 1, &none, 0, nullptr, 0, 1};
        SAFEARRAY* data = nullptr;
        BSTR structure = nullptr;
        HUIANODE next = nullptr;
        if (SUCCEEDED(navigate(node, direction, &everything, &request, &data, &structure)) && data) {
            LONG at[2] = {0, 0};
            VARIANT element;
            VariantInit(&element);
            if (SUCCEEDED(SafeArrayGetElement(data, at, &element)))
                nodeFromVariant(&element, &next);
            VariantClear(&element);
        }
        if (data)
            SafeArrayDestroy(data);
        SysFreeString(structure);
        return next;
    }

    std::wstring Text(HUIANODE node, PROPERTYID property) const
    {
        VARIANT value;
        VariantInit(&value);
        std::wstring text;
        if (SUCCEEDED(getPropertyValue(node, property, &value)) && value.vt == VT_BSTR && value.bstrVal)
            text.assign(value.bstrVal, SysStringLen(value.bstrVal));
        VariantClear(&value);
        return text;
    }

    int Number(HUIANODE node, PROPERTYID property) const
    {
        VARIANT value;
        VariantInit(&value);
        int number = 0;
        if (SUCCEEDED(getPropertyValue(node, property, &value)) && value.vt == VT_I4)
            number = value.lVal;
        VariantClear(&value);
        return number;
    }

    // Depth first, the elements in the order UI Automation gives them; a bound on the count keeps
    // a tree that never ends from holding the check.
    void Report(HUIANODE node, int depth, int maxDepth, int& budget) const
    {
        if (--budget < 0)
            return;
        PrintLine("{\"depth\": " + std::to_string(depth) + ", \"name\": " + JsonString(Text(node, UIA_NamePropertyId))
                  + ", \"type\": " + std::to_string(Number(node, UIA_ControlTypePropertyId)) + "}");
        if (depth >= maxDepth)
            return;
        for (HUIANODE child = Next(node, NavigateDirection_FirstChild); child;) {
            Report(child, depth + 1, maxDepth, budget);
            const HUIANODE sibling = Next(child, NavigateDirection_NextSibling);
            nodeRelease(child);
            child = sibling;
        }
    }
};

int UiaTree(const char* handle, int maxDepth)
{
    const auto window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(handle, nullptr, 10)));
    TUia uia;
    if (!uia.Load()) {
        PrintLine("{\"error\": \"uiautomationcore.dll lacks the client functions\"}");
        return 1;
    }
    HUIANODE root = nullptr;
    const HRESULT result = uia.nodeFromHandle(window, &root);
    if (FAILED(result) || !root) {
        PrintLine("{\"error\": \"UiaNodeFromHandle failed: " + std::to_string(static_cast<unsigned long>(result))
                  + "\"}");
        return 1;
    }
    int budget = 400;
    uia.Report(root, 0, maxDepth, budget);
    uia.nodeRelease(root);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "windows" && argc == 2)
        return EnumWindows(ReportWindow, 0) ? 0 : 1;
    if (command == "text" && argc == 3) {
        const std::string name = argv[2];
        return EditText(std::wstring(name.begin(), name.end()).c_str());
    }
    if (command == "uia" && argc == 4) {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
            return 1;
        const int code = UiaTree(argv[2], std::atoi(argv[3]));
        CoUninitialize();
        return code;
    }
    std::fputs("usage: win_probe.exe windows | text CLASS | uia HANDLE DEPTH\n", stderr);
    return 2;
}
