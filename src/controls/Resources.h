// The program's own bitmaps, icons and cursors (src/resources/resources.qrc,
// under ":/"). They sit in a static library, whose resource table the linker
// keeps only when something refers to it: call this once after the
// QApplication exists, before the first ":/..." path is loaded.
#pragma once

void InitAppResources();
