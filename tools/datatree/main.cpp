// datatree: builds the data tree of Lexorin from its readable sources, and
// shows any data file unscrambled.
//
//   datatree build <sources> <tree>   write the scrambled files of the tree
//   datatree dump <file>              print a data file unscrambled, in hex
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/Build.h"
#include "lib/Writers.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: datatree build <sources> <tree>\n       datatree dump <file>\n");
    return 2;
}

int Dump(const char* path) {
    std::vector<unsigned char> bytes;
    if (!datatree::ReadUnscrambled(path, bytes)) {
        std::fprintf(stderr, "%s: cannot be read\n", path);
        return 1;
    }
    for (std::size_t off = 0; off < bytes.size(); off += 16) {
        std::printf("%08zx ", off);
        for (std::size_t i = 0; i < 16; ++i) {
            if (off + i < bytes.size())
                std::printf(" %02x", bytes[off + i]);
            else
                std::printf("   ");
        }
        std::printf("  ");
        for (std::size_t i = 0; i < 16 && off + i < bytes.size(); ++i) {
            unsigned char c = bytes[off + i];
            std::putchar(c >= 0x20 && c < 0x7F ? c : '.');
        }
        std::putchar('\n');
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "build") == 0) {
        std::string error;
        if (!datatree::BuildTree(argv[2], argv[3], error)) {
            std::fprintf(stderr, "datatree: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
