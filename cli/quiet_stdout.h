#pragma once
// The core prints diagnostic lines on standard output; the CLI keeps standard output for its
// own results. While a guard lives, those lines go to standard error (verbose) or nowhere.

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define TRAILCFG_DUP _dup
#define TRAILCFG_DUP2 _dup2
#define TRAILCFG_CLOSE _close
#define TRAILCFG_FILENO _fileno
#else
#include <fcntl.h>
#include <unistd.h>
#define TRAILCFG_DUP ::dup
#define TRAILCFG_DUP2 ::dup2
#define TRAILCFG_CLOSE ::close
#define TRAILCFG_FILENO ::fileno
#endif

class DiagnosticsRedirect {
public:
    explicit DiagnosticsRedirect(bool toStderr)
    {
        std::fflush(stdout);
        m_saved = TRAILCFG_DUP(TRAILCFG_FILENO(stdout));
        if (toStderr) {
            TRAILCFG_DUP2(TRAILCFG_FILENO(stderr), TRAILCFG_FILENO(stdout));
        } else if (std::FILE* null = std::fopen(
#ifdef _WIN32
                       "NUL",
#else
                       "/dev/null",
#endif
                       "w")) {
            TRAILCFG_DUP2(TRAILCFG_FILENO(null), TRAILCFG_FILENO(stdout));
            std::fclose(null);
        }
    }
    ~DiagnosticsRedirect()
    {
        std::fflush(stdout);
        if (m_saved >= 0) {
            TRAILCFG_DUP2(m_saved, TRAILCFG_FILENO(stdout));
            TRAILCFG_CLOSE(m_saved);
        }
    }
    DiagnosticsRedirect(const DiagnosticsRedirect&) = delete;
    DiagnosticsRedirect& operator=(const DiagnosticsRedirect&) = delete;

private:
    int m_saved = -1;
};
