// Stands in for a system command under Wine: appends the command line it was started with, as
// UTF-8, one line per run, to the file named by ZORVANDEL_RECORD, and succeeds. The installer's
// test puts it in place of netsh to see which firewall rules the installer adds and removes.
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void) {
    const wchar_t* record = _wgetenv(L"ZORVANDEL_RECORD");
    if (!record)
        return 2;
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, NULL, 0, NULL, NULL);
    char* utf8 = malloc((size_t)size);
    if (!utf8 || !WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8, size, NULL, NULL))
        return 3;
    FILE* out = _wfopen(record, L"ab");
    if (!out)
        return 4;
    fprintf(out, "%s\n", utf8);
    fclose(out);
    free(utf8);
    return 0;
}
