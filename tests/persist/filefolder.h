// A fresh folder per test for the saved files, so tests running side by side
// never share a grumok.cfg, hiscores.dat or savegame.dat.
#pragma once

#include "persist/config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

class FileFolderTest : public testing::Test {
protected:
    std::string folder;

    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = std::string("persist.") + info->test_suite_name() + "." + info->name();
        mkdir(folder.c_str(), 0755);
        for (const char* f : {"grumok.cfg", "hiscores.dat", "savegame.dat", "grumok.cfg.tmp",
                              "hiscores.dat.tmp", "savegame.dat.tmp"})
            std::remove(path(f).c_str());
        configFolder = folder.c_str();
        saveFolder = folder.c_str();
    }

    void TearDown() override
    {
        configFolder = nullptr;
        saveFolder = nullptr;
    }

    std::string path(const char* name) const { return "./" + folder + "/" + name; }

    std::vector<uint8_t> readBytes(const char* name) const
    {
        std::vector<uint8_t> bytes;
        if (std::FILE* f = std::fopen(path(name).c_str(), "rb")) {
            int c;
            // Bounded, in case a broken writer left a link to an endless device.
            while (bytes.size() < (1u << 20) && (c = std::fgetc(f)) != EOF)
                bytes.push_back(uint8_t(c));
            std::fclose(f);
        }
        return bytes;
    }

    void writeBytes(const char* name, const std::vector<uint8_t>& bytes) const
    {
        std::FILE* f = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    bool exists(const char* name) const
    {
        struct stat st;
        return stat(path(name).c_str(), &st) == 0;
    }
};
