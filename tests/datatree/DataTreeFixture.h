// A small but complete source folder: English and German, each learning the
// other, one word theme and one phrase theme with its grammar notes. Tests change one part of it to show
// a fault.
#pragma once

#include <string>

#include "support/TempTree.h"

namespace datatreetest {

// This file has id 1 and learns de, kGerman has id 2 and learns en, so either language can serve
// as the native one.
inline const char* kEnglish =
    "id = 1\ncode = en\nname = English\nvoice = en-gb\nflag = 🇬🇧\n"
    "screenfont = DejaVu Sans, 0, 12\nprintfont = DejaVu Sans, 0, 10\ntext1 = English\nlearns = de\n";
inline const char* kGerman =
    "id = 2\ncode = de\nname = Deutsch\nvoice = de\nflag = 🇩🇪\n"
    "screenfont = DejaVu Sans, 0, 12\nprintfont = DejaVu Sans, 0, 10\ntext1 = Deutsch\nlearns = en\n";
inline const char* kFood =
    "# food\n"
    "id = 1\n"
    "flags = sorted list teach\n"
    "picture = 🍴\n"
    "columns = en de\n"
    "name = Food | Essen\n"
    "\n"
    "[words]\n"
    "1 | 🧀 | the cheese | der Käse\n"
    "2 | 🍞 | the bread | das Brot\n"
    "[sentences]\n"
    "1 | I am hungry. | Ich habe Hunger.\n";
inline const char* kGreetings =
    "id = 1000\n"
    "flags = list teach grammar\n"
    "picture = 👋\n"
    "columns = de en\n"
    "name = Grüße | Greetings\n"
    "[sentences]\n"
    "2 | Hallo! | Hello!\n"
    "1 | Guten Morgen! | Good morning!\n";
inline const char* kGrammar = "Greetings in German\n\nGuten Morgen! - in the morning\n";
inline const char* kGrammarForGermans = "Begrüßungen auf Englisch\n\nGood morning! - am Morgen\n";

inline void WriteFixture(const testsupport::TempDir& dir) {
    using testsupport::WriteRaw;
    // A textset key may not be added here: the reader refuses it as unknown.
    WriteRaw(dir / "AppCfg.txt", "learned = 2\nthemetype = 3\nsort = 0\nlastuser =\n");
    WriteRaw(dir / "ui/AppText.txt",
             "textset = 1\ncodepage = 1252\n0 = OK\n40 = Items: %d\n137 = English\n138 = German\n");
    WriteRaw(dir / "ui/AppText-de.txt",
             "textset = 2\ncodepage = 1252\n0 = OK\n40 = Einträge: %d\n137 = Englisch\n138 = Deutsch\n");
    WriteRaw(dir / "ui/AppFonts.txt", "font1 = DejaVu Sans, 0, 10\nfont2 = DejaVu Sans, 0, 12\n");
    WriteRaw(dir / "languages/en.txt", kEnglish);
    WriteRaw(dir / "languages/de.txt", kGerman);
    WriteRaw(dir / "themes/0001-food.txt", kFood);
    WriteRaw(dir / "themes/1000-greetings.txt", kGreetings);
    // The folder is the native language, the file name the theme and the learned language.
    WriteRaw(dir / "grammar/en/1000-de.txt", kGrammar);
    WriteRaw(dir / "grammar/de/1000-en.txt", kGrammarForGermans);
}

}  // namespace datatreetest
