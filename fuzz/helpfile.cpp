// The help file as the help window reads it: the bytes as a CHM file, read
// through chmlib in its child process, then the map of context ids, the pages'
// titles, the contents and the index. The same bytes also go to the parsers
// directly, and as the objects of a file, so the map and the lookups are
// explored without chmlib in the way.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/HelpFile.h"

namespace {

void Explore(const lexorin::CHelpFile& file) {
    for (std::uint32_t id : file.Contexts()) {
        std::string topic = file.TopicOfContext(id);
        (void)file.Find(topic);
        (void)file.TopicTitle(topic);
    }
    for (std::uint32_t id : {0u, 1001u, 1003u, 1004u, 1005u, 1006u, 1008u, 1009u, 1011u, 1012u, 0xFFFFFFFFu})
        (void)file.TopicOfContext(id);
    // The window reads the title of the one page it shows; a few lines of the
    // contents and the index stand for all of them.
    for (const auto* list : {&file.Contents(), &file.Index()}) {
        std::size_t n = 0;
        for (const lexorin::HelpEntry& e : *list) {
            (void)file.CanonicalPath(e.local);
            if (++n <= 20) (void)file.TopicTitle(e.local);
        }
    }
    (void)file.TopicTitle(file.DefaultTopic());
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    (void)lexorin::help::ParseSitemap(bytes);
    (void)lexorin::help::ParseTitle(bytes);
    (void)lexorin::help::ParseSystem(bytes);
    (void)lexorin::help::NormalisePath(bytes.substr(0, 600));
    const std::size_t third = size / 3;
    (void)lexorin::help::ParseContextMap(bytes.substr(0, third), bytes.substr(third));

    std::vector<std::pair<std::string, std::string>> objects = {
        {"/#IVB", std::string(bytes.substr(0, third))},
        {"/#STRINGS", std::string(bytes.substr(third, third))},
        {"/#SYSTEM", std::string(bytes.substr(2 * third))},
        {"/a.hhc", std::string(bytes)},
        {"/b/c.htm", std::string(bytes)},
    };
    lexorin::CHelpFile loaded;
    loaded.Load(std::move(objects));
    Explore(loaded);

    // Reading a file costs a child process; chmlib turns away at once what
    // does not start as a CHM file does, so only those are worth one.
    if (bytes.substr(0, 4) != "ITSF") return 0;
    const int fd = ::memfd_create("helpfile", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (WriteAll(fd, data, size)) {
        lexorin::CHelpFile file;
        file.Open("/proc/self/fd/" + std::to_string(fd));
        Explore(file);
    }
    ::close(fd);
    return 0;
}
