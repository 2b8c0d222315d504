// An item file (WordsDsc.dat / SentencesDsc.dat) of theme 1, language 2: read,
// matched against itself and a copy, searched, and taken into the editor.
#include <cstddef>
#include <cstdint>

#include "base/File.h"
#include "content/EduItemsDsc.h"

// Reads the same bytes into two descriptors, and goes on only when both read and their lists
// match. The first list is then searched, copied into the editing list and back, and rebuilt from
// a stack of its view items.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CEduItemsDsc a, b;
    for (CEduItemsDsc* dsc : {&a, &b}) {
        CFile file;
        if (!file.OpenBuffer(data, static_cast<std::uint32_t>(size), false)) return 0;
        if (!dsc->Read(file, 1, 2, 0)) return 0;
    }
    CEduItemListRO& list = a.GetItems();
    if (!list.Match(b.GetItems())) return 0;
    // Each later search starts one past the last hit; starting at the hit itself could return it
    // again without end.
    for (std::int32_t j = list.FindText(0, "a", false); j >= 0;
         j = list.FindText(static_cast<std::uint32_t>(j) + 1, "a", true)) {
    }
    CEduItemListRW rw;
    if (rw.AssignFrom(list)) {
        rw.Add("new");
        if (rw.GetCount() > 1) rw.RemoveAt(0);
        rw.AssignIds(list);
        CEduItemListRO copy;
        copy.AssignFromList(rw);
    }
    CEduItemStack stack;
    if (stack.Init(list.GetViewCount())) {
        for (std::uint32_t i = 0; i < list.GetViewCount(); ++i) stack.Push(list.GetViewItem(i));
        CEduItemListRO mixed;
        mixed.AssignFromStack(stack);
    }
    return 0;
}
