// A seam for tests of what a crash or a failing disk leaves behind. Every step
// by which the file-system layer changes the disk (creating a temporary file,
// writing it, renaming, removing a file, making or removing a folder), and
// every open of a file for reading, is first put to the hook in force. A hook
// that returns false makes that step fail as a failing disk would; a hook
// that ends the process there stands for a kill at that very point.
//
// Only tests install a hook. Without one, each step costs one test of a
// pointer.
#pragma once

namespace lexorin::os {

enum class FsStep {
    Read,       // a file opened for reading
    Create,     // the temporary file of a replacement made
    Write,      // bytes written to it
    Rename,     // a file renamed (a replacement put in place among them)
    Remove,     // a file removed
    MakeDir,    // a folder made
    RemoveDir,  // an empty folder removed
};

// `path` names the file or folder the step is about (for Create and Write,
// the file being replaced). Return false to make the step fail.
using FsStepHook = bool (*)(void* context, FsStep step, const char* path);

// Installs the hook (null removes it); one for the whole process.
void SetFsStepHook(FsStepHook hook, void* context);

const char* FsStepName(FsStep step);

// A replacement looks for the temporaries that dead writers left in its
// folder once per folder and run (they come from earlier runs). A test that
// leaves some in a folder this process has already written to makes the
// next replacement there look again, as the next run would.
void ForgetFolderTemps();

}  // namespace lexorin::os
