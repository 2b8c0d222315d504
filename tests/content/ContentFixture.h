// A temporary data root with its services, a tree builder over it and the
// content model; the model goes before the services it writes through.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/File.h"
#include "base/TreePaths.h"
#include "content/AppDscMng.h"
#include "lib/ContentWriters.h"
#include "lib/Writers.h"
#include "support/TempTree.h"
#include "support/TreeBuilder.h"

class ContentTest : public ::testing::Test {
protected:
    testsupport::TestServices services;
    testsupport::TreeBuilder tree{services};
    CAppDscMng model;

    CLngDscMng& Lngs() { return *model.GetLngDscMng(); }
    CThemeDscMng& Themes() { return *model.GetThemeDscMng(); }
    CEduItemsDscMng& Items() { return *model.GetEduItemsDscMng(); }

    // The unscrambled bytes of a data file, and writing them back scrambled.
    static std::vector<unsigned char> Plain(const std::string& path) {
        std::vector<unsigned char> bytes;
        datatree::ReadUnscrambled(path, bytes);
        return bytes;
    }
    static void WritePlain(const std::string& path, const std::vector<unsigned char>& bytes) {
        CFile file;
        ASSERT_TRUE(datatree::OpenForWrite(file, path));
        ASSERT_TRUE(file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        ASSERT_EQ(file.Close(), 1);
    }
    static void PutU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    // Changes one 32-bit field of a data file in place.
    static void PutU32Into(const std::string& path, std::size_t at, std::uint32_t v) {
        auto bytes = Plain(path);
        PutU32(bytes, at, v);
        WritePlain(path, bytes);
    }

    // Native 1 and learned 2 sharing the given themes, loaded with the themes.
    void LoadPair() {
        ASSERT_EQ(model.Load(), 1);
        ASSERT_EQ(Themes().LoadThemes(), 1);
    }
};
