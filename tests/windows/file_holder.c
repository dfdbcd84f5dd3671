// Holds a file as an antivirus scan or a preview pane does under Wine: open, letting others read
// and write it but neither delete nor replace it.
//   file_holder FILE READY UNTIL MILLISECONDS
// Once FILE is held, makes the file READY, so that the test knows when to go on. Then waits until
// something matches the pattern UNTIL ("-" for no wait; at most a minute), holds FILE for
// MILLISECONDS more, and lets it go. Each path is as Windows writes it. Built with -municode.
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

static int appeared(const wchar_t* pattern) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(search);
    return 1;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 5)
        return 2;
    const HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (held == INVALID_HANDLE_VALUE)
        return 3;
    const HANDLE ready =
        CreateFileW(argv[2], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (ready == INVALID_HANDLE_VALUE)
        return 4;
    CloseHandle(ready);
    if (wcscmp(argv[3], L"-") != 0) {
        // Looked for every millisecond, so that the hold ends as soon after as the test expects.
        const ULONGLONG started = GetTickCount64();
        while (!appeared(argv[3])) {
            if (GetTickCount64() - started > 60000)
                return 5;
            Sleep(1);
        }
    }
    Sleep((DWORD)wcstoul(argv[4], NULL, 10));
    CloseHandle(held);
    return 0;
}
