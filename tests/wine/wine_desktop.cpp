// Holds the Wine prefix's desktop for a whole run of the Windows tests
// (scripts/windows/wine-desktop.sh starts it before the first test and ends it after the last).
//
// Wine builds a desktop when the first program asks for it: explorer.exe creates the desktop
// window, then the parent of message-only windows. A program that asks in between gets the first
// and no second, and keeps that answer for good: its message-only windows are then made as
// ordinary windows, which Wine refuses without a display. Qt's event dispatcher makes one at the
// start; without it, every Qt timer becomes a thread timer that Qt can never kill, and each
// restart of the line edit's cursor blink adds one, which Wine's server walks on every expiry:
// a test that types thousands of keys crawls. When the tests start after this program has its
// window, the desktop is whole before any of them asks, and it lasts until the run ends (Wine
// closes a desktop a second after its last program but explorer.exe has gone, and the next one
// would build it again).
#include <windows.h>

#include <cstdio>

int main()
{
    // Asking for the desktop from here, alone, makes Wine start explorer.exe and wait for it.
    HWND window = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "wine_desktop: no message-only window (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
