/*
 * Feeds messages to ErrorBoxText and compares the whole result, which pins the rule down to the
 * code of the last character and not to whether it is punctuation: '?' (0x3F) is above '.' (0x2E)
 * and gets a stop, '!' (0x21) is below and does not.
 */
#include <gtest/gtest.h>

#include "dialogs/message_boxes.h"

namespace tesmoral {
namespace {

struct Case {
    const char* message;
    const char* shown;
};

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersThatSortAfterIt) {
    const Case cases[] = {
        {"Could not write junct01.bmp", "Could not write junct01.bmp."},  // letter
        {"Bad height 64", "Bad height 64."},                              // digit, '0' > '.'
        {"Ends in a full stop.", "Ends in a full stop."},                 // '.' itself
        {"Unknown format..!", "Unknown format..!"},                       // '!' < '.'
        {"Continue..?", "Continue..?."},                                  // '?' > '.'
        {"Path /tmp/", "Path /tmp/."},                                    // '/' > '.'
        {"Count -", "Count -"},                                           // '-' < '.'
        {"Trailing space ", "Trailing space "},                           // ' ' < '.'
        {"Closing paren)", "Closing paren)"},                             // ')' < '.'
        {"x", "x."},
        {"", ""},  // nothing to compare: left empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
    }
}

// The bytes C3 BC are UTF-8 for U+00FC, a single QChar once decoded. 0xFC is above 0x2E, so the
// stop is added; comparing raw bytes as signed chars would make the last one negative and leave it
// out.
TEST(ErrorBoxText, NonAsciiLastCharacterSortsAfterTheFullStop) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8("Datei fehlt: \xC3\xBC")), QString::fromUtf8("Datei fehlt: \xC3\xBC."));
}

}  // namespace
}  // namespace tesmoral
