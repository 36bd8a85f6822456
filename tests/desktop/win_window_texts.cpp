// What the dialogs on a Windows screen say, as another program reads them: for each visible
// dialog window (a message box, an installer's page), one line per control that has a text,
// "window title<TAB>control text", in UTF-8. The Windows checks (windows_checks.py) read the
// installer's questions with it, since Wine shows none of a window's texts to the X server.
#include <windows.h>

#include <string>

namespace {

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    for (wchar_t& c : text) {
        if (c == L'\r' || c == L'\n' || c == L'\t') {
            c = L' ';
        }
    }
    return text;
}

void WriteLine(const std::wstring& line)
{
    const std::wstring whole = line + L"\n";
    const int size
        = WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), static_cast<int>(whole.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), static_cast<int>(whole.size()), utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

BOOL CALLBACK EachControl(HWND control, LPARAM title)
{
    const std::wstring text = WindowText(control);
    if (IsWindowVisible(control) && !text.empty()) {
        WriteLine(*reinterpret_cast<const std::wstring*>(title) + L"\t" + text);
    }
    return TRUE;
}

BOOL CALLBACK EachWindow(HWND window, LPARAM)
{
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (IsWindowVisible(window) && std::wstring(className) == L"#32770") {
        const std::wstring title = WindowText(window);
        EnumChildWindows(window, EachControl, reinterpret_cast<LPARAM>(&title));
    }
    return TRUE;
}

} // namespace

int main()
{
    EnumWindows(EachWindow, 0);
    return 0;
}
