// The pages of the built English help by the context ids the program asks
// for, with the heading each opens with; the help file's and the help
// window's tests hold the help to the same list.
#pragma once

#include <cstdint>

struct CHelpPage {
    std::uint32_t context;
    const char* topic;
    const char* heading;
};

inline constexpr CHelpPage kHelpPages[] = {
    {1001, "/search.htm", "Searching"},
    {1003, "/teach.htm", "Learning a theme"},
    {1004, "/list.htm", "Listening and recording"},
    {1005, "/themes.htm", "Choosing a language and a theme"},
    {1006, "/test.htm", "Taking a test"},
    {1008, "/themetype.htm", "Choosing which themes are shown"},
    {1009, "/session.htm", "Setting up a session"},
    {1011, "/users.htm", "Users and their results"},
    {1012, "/mythemes.htm", "Your own themes"},
};

// The page a request for context 0 (or any context the file does not map)
// opens with.
inline constexpr CHelpPage kHelpStartPage = {0, "/start.htm", "Welcome to Lexorin"};
