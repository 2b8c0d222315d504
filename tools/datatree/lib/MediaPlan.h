// The pictures and sounds of the tree, as a list of jobs derived from the
// content, and the record of what an earlier build already made, so that an
// unchanged job is skipped.
//
// Sizes (pixels):
//   word pictures, theme pictures, language picture 0000, Data/UTPic.dat
//                                  128 x 96, the tiles' picture box
//   language picture 0001          256 x 96, the flag and the language's name:
//                                  the logo of the information box
// Pronunciations are 22050 Hz mono 8-bit mu-law (Wave.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datatree {

struct Content;

constexpr int kTileWidth = 128;
constexpr int kTileHeight = 96;
constexpr int kLogoWidth = 256;
constexpr int kLogoHeight = 96;
constexpr int kSampleRate = 22050;
// The loudest sample of every pronunciation, a quarter below full scale.
constexpr int kSpeechPeak = 24576;

struct PictureJob {
    std::string path;  // below the tree, with '/'
    std::string emoji;
    std::string caption;  // drawn beside the emoji when set (the logo)
    int width = kTileWidth;
    int height = kTileHeight;
    std::string where;  // "file:line" of the emoji, for messages; not an input
};

struct SpeechJob {
    std::string path;
    std::string voice;
    std::string text;  // UTF-8
    int rate = 0;      // words per minute
};

struct MediaPlan {
    std::vector<PictureJob> pictures;
    std::vector<SpeechJob> speech;
};

// Every picture and pronunciation of the content, at the paths the program
// builds: Languages/NNNN/Pictures/000n.bmp and Sound/000n.wav,
// Themes/NNNN/Pictures/0000.bmp and Pictures/Words/NNNN.bmp,
// Themes/NNNN/Languages/LLLL/Sound/0000.wav, Sound/Words/NNNN.wav and
// Sound/Sentences/NNNN.wav for every learned language, and Data/UTPic.dat.
MediaPlan PlanMedia(const Content& content);

// The inputs of a job as one key; a job whose key is unchanged and whose file
// is still there needs no new run.
std::string KeyOf(const PictureJob& job);
std::string KeyOf(const SpeechJob& job);

// The record of made media: path -> hash of its key. Kept in the tree as
// the file kCacheName; the content files keep one of their own.
constexpr const char* kCacheName = ".datatree-media";
using MediaCache = std::map<std::string, std::uint64_t>;
MediaCache ReadCache(const std::string& treeDir, const char* name = kCacheName);
bool WriteCache(const std::string& treeDir, const MediaCache& cache, const char* name = kCacheName);
std::uint64_t HashOf(const std::string& key);

// Removes the file below the tree, then each of its folders that this left
// empty, up to the tree: a tree built after another keeps no empty folder
// the other made. True when the file is gone.
bool RemoveFromTree(const std::string& treeDir, const std::string& path);

// Writes the bytes to the file unless it already holds exactly them; creates
// the folders. Used for media, which need no flush: a lost file is made anew.
bool WriteIfChanged(const std::string& path, const std::string& bytes, bool* changed = nullptr);

}  // namespace datatree
