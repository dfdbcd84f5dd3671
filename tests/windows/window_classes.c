// Lists the visible top-level windows of the Wine session it runs in, one per line as UTF-8:
// the window class, the title, the client area's width and height as Windows lays it out, and
// "fits" or "past" for whether its title bar and client area lie within its screen's work area;
// separated by tabs. The end-to-end test tells the system's own dialogs (class "#32770") from
// Qt's windows by it; the editor's check compares the client area with the window X shows.
#include <stdio.h>
#include <windows.h>

static void printUtf8(const wchar_t* text) {
    char utf8[1024];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL))
        fputs(utf8, stdout);
}

static BOOL CALLBACK listWindow(HWND window, LPARAM unused) {
    (void)unused;
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t className[256] = L"";
    wchar_t title[256] = L"";
    GetClassNameW(window, className, 256);
    GetWindowTextW(window, title, 256);
    RECT frame = {0};
    RECT client = {0};
    MONITORINFO screen = {0};
    screen.cbSize = sizeof screen;
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &screen);
    // Windows 10 draws a window's side and bottom borders invisible, a margin that lies past the
    // screen's edges even when the window fills it: the title bar and the client area must fit.
    POINT corner = {0, 0};
    ClientToScreen(window, &corner);
    const BOOL fits = frame.top >= screen.rcWork.top && corner.x >= screen.rcWork.left &&
                      corner.x + client.right <= screen.rcWork.right &&
                      corner.y + client.bottom <= screen.rcWork.bottom;
    printUtf8(className);
    fputc('\t', stdout);
    printUtf8(title);
    printf("\t%ld\t%ld\t%s\n", client.right - client.left, client.bottom - client.top,
           fits ? "fits" : "past");
    return TRUE;
}

int main(void) {
    return EnumWindows(listWindow, 0) ? 0 : 1;
}
