#pragma once

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

// The tools write UTF-8. A Windows console shows text in its own code page, so while a tool runs
// its console is switched to UTF-8, and back when it ends. Output goes out as written, line ends
// included, as on Linux: redirected to a file it is the same UTF-8. Elsewhere terminals take
// UTF-8 as it is.
class Utf8Console {
public:
    Utf8Console() {
#ifdef _WIN32
        ::_setmode(::_fileno(stdout), _O_BINARY);
        ::_setmode(::_fileno(stderr), _O_BINARY);
        if (previous_ != 0)
            ::SetConsoleOutputCP(CP_UTF8);
#endif
    }
    ~Utf8Console() {
#ifdef _WIN32
        if (previous_ != 0)
            ::SetConsoleOutputCP(previous_);
#endif
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
#ifdef _WIN32
    // 0 when the tool has no console.
    const UINT previous_ = ::GetConsoleOutputCP();
#endif
};
