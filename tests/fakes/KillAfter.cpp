// Preloaded into a program under test (LD_PRELOAD), this kills the program the moment its Nth
// call of rename or unlink has done its work: ZORVANDEL_KILL_AFTER="rename 3" kills it once a
// third file has taken its name. A kill between two steps of a save, made for real.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <unistd.h>

namespace {

struct KillPoint {
    char call[16] = {};
    long count = 0;
};

const KillPoint& killPoint() {
    static const KillPoint point = [] {
        KillPoint parsed;
        if (const char* setting = std::getenv("ZORVANDEL_KILL_AFTER"))
            std::sscanf(setting, "%15s %ld", parsed.call, &parsed.count);
        return parsed;
    }();
    return point;
}

void counted(const char* call, std::atomic<long>& calls) {
    const KillPoint& point = killPoint();
    if (std::strcmp(point.call, call) == 0 && ++calls == point.count)
        std::raise(SIGKILL);
}

std::atomic<long> renames{0};
std::atomic<long> unlinks{0};

template <typename Function> Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int rename(const char* from, const char* to) {
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    const int result = real(from, to);
    if (result == 0)
        counted("rename", renames);
    return result;
}

extern "C" int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    const int result = real(path);
    if (result == 0)
        counted("unlink", unlinks);
    return result;
}
