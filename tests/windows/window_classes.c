// Lists the visible top-level windows of the Wine session it runs in, one per line as UTF-8:
// the window class, a tab, the title. The end-to-end test tells the system's own dialogs
// (class "#32770") from Qt's windows by it.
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
    printUtf8(className);
    fputc('\t', stdout);
    printUtf8(title);
    fputc('\n', stdout);
    return TRUE;
}

int main(void) {
    return EnumWindows(listWindow, 0) ? 0 : 1;
}
