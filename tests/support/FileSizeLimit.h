#pragma once

#include <csignal>
#include <sys/resource.h>

// A disk that fills up, without privileges: no file may grow beyond a number of bytes.
// A write past it fails with "File too large" where a full disk fails with "No space left
// on device"; the signal that would end the process instead is ignored.
namespace FileSizeLimit {

// In a child process between fork and exec (only calls that are safe there).
inline void Apply(rlim_t ABytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    Limit.rlim_cur = ABytes;
    setrlimit(RLIMIT_FSIZE, &Limit);
}

} // namespace FileSizeLimit

// The same for this process while it lives, until Lift().
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t ABytes)
    {
        getrlimit(RLIMIT_FSIZE, &FBefore);
        FSignalBefore = std::signal(SIGXFSZ, SIG_IGN);
        FileSizeLimit::Apply(ABytes);
    }
    ~TFileSizeLimit()
    {
        Lift();
        std::signal(SIGXFSZ, FSignalBefore);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

    void Lift() { setrlimit(RLIMIT_FSIZE, &FBefore); }

private:
    rlimit FBefore{};
    void (*FSignalBefore)(int) = nullptr;
};
