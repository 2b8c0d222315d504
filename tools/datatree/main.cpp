// datatree: builds the data tree of Lexorin from its readable sources, and
// shows any data file unscrambled.
//
//   datatree build [--native <code>] <sources> <tree>
//                            write the scrambled files of the tree for
//                            speakers of the language with that code (en
//                            when none is given), then its pictures and
//                            sounds
//   datatree dump <file>     print a data file unscrambled, in hex
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lib/Build.h"
#include "lib/Content.h"
#include "lib/ContentFiles.h"
#include "lib/Writers.h"
#include "media/Media.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: datatree build [--native <code>] <sources> <tree>\n       datatree dump <file>\n");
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
    if (argc >= 2 && std::strcmp(argv[1], "build") == 0) {
        std::string native = "en";
        int next = 2;
        if (argc > next && std::strcmp(argv[next], "--native") == 0) {
            if (argc == next + 1) return Usage();
            native = argv[next + 1];
            next += 2;
        }
        if (argc != next + 2) return Usage();
        const char* sources = argv[next];
        const char* tree = argv[next + 1];
        auto start = std::chrono::steady_clock::now();
        std::string error;
        datatree::Content content;
        datatree::MediaStats stats;
        datatree::ContentFileStats files;
        if (!datatree::BuildTree(sources, tree, native, error, &content, &files) ||
            !datatree::BuildMedia(content, tree, stats, error)) {
            std::fprintf(stderr, "datatree: %s\n", error.c_str());
            return 1;
        }
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        std::printf(
            "datatree: %s, %zu languages, %zu themes; content files %d (%d written, %d removed); pictures %d "
            "(%d made), sounds %d (%d made), %d removed; %.1f s\n",
            content.Native().code.c_str(), content.InTree().size(), content.themes.size(), files.files,
            files.written, files.removed, stats.pictures, stats.picturesMade, stats.sounds, stats.soundsMade,
            stats.removed, static_cast<double>(ms.count()) / 1000.0);
        return 0;
    }
    return Usage();
}
