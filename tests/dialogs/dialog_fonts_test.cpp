#include <QFontDatabase>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include "dialogs/dialog_fonts.h"

namespace tesmoral {
namespace {

// Whatever look-alikes this system carries, the window font's lines fit the
// window's 13-pixel labels.
TEST(DialogFonts, WindowFontFitsTheLabels) {
    const QFont font = WindowFont();
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_LE(QFontMetrics(font).height(), 13) << font.family().toStdString();
}

// A family whose lines are taller than allowed is passed over for the next.
TEST(DialogFonts, TooTallFamilyIsPassedOver) {
    const auto heightOf = [](const QString& family) {
        QFont font(family);
        font.setPixelSize(11);
        return QFontMetrics(font).height();
    };
    // Two installed families of different line heights at 11 pixels.
    const QStringList families = QFontDatabase::families();
    QString tall, low;
    for (const QString& a : families) {
        for (const QString& b : families) {
            if (heightOf(a) > heightOf(b)) {
                tall = a;
                low = b;
                break;
            }
        }
        if (!tall.isEmpty()) break;
    }
    if (tall.isEmpty()) GTEST_SKIP() << "every installed family has the same line height";
    EXPECT_EQ(PickFont({tall, low}, 11, false, false, heightOf(tall)).family(), tall);
    EXPECT_EQ(PickFont({tall, low}, 11, false, false, heightOf(low)).family(), low);
    EXPECT_EQ(PickFont({tall, low}, 11).family(), tall);  // no limit
}

}  // namespace
}  // namespace tesmoral
