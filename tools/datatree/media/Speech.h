// Pronunciations with eSpeak NG, one process at a time.
#pragma once

#include <string>
#include <vector>

namespace datatree {

struct SpeechJob;

// Speaks every job into its wave file below treeDir, each in a process of its
// own forked from this one; false on the first failure, with a message here
// or from the job's process. Initializes the synthesizer of this process.
bool SpeakJobs(const std::vector<const SpeechJob*>& jobs, const std::string& treeDir, std::string& error);

}  // namespace datatree
