// Reads or writes one key of a profile file, for tests that run the file layer
// in a process of its own (under a fault-injecting preload, say).
//   profile_probe FILE read SECTION KEY         prints the value or "<default>"
//   profile_probe FILE write SECTION KEY VALUE  prints the error, exit 2, when refused
#include "ProfileFile.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[2], "read") == 0) {
        std::fputs(ProfileFile(argv[1]).readString(argv[3], argv[4], "<default>").c_str(), stdout);
        return 0;
    }
    if (argc == 6 && std::strcmp(argv[2], "write") == 0) {
        try {
            ProfileFile file(argv[1]);
            file.writeString(argv[3], argv[4], argv[5]);
            return 0;
        } catch (const ProfileWriteError& error) {
            std::fputs(error.what(), stdout);
            return 2;
        }
    }
    std::fputs("usage: profile_probe FILE read SECTION KEY | FILE write SECTION KEY VALUE\n", stderr);
    return 64;
}
