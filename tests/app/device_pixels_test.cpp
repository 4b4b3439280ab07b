// The device pixels a picture is painted into on a scaled screen are the
// ones the toolkit gives its area, in its clip and in its fills, at any
// ratio and offset: none left unpainted at the area's edges, none painted
// past them.
#include <QRegion>
#include <QTransform>
#include <gtest/gtest.h>

#include "qt_shared/device_pixels.h"

namespace tesmoral::testkit {
namespace {

TEST(DevicePixels, CoverExactlyTheDevicePixelsTheToolkitGivesTheArea) {
    for (const double ratio : {1.25, 1.5, 1.75, 2.0, 2.5}) {
        for (const QRect area : {QRect(0, 0, 170, 170), QRect(4, 4, 281, 170), QRect(3, 7, 1, 1), QRect(33, 61, 20, 9)}) {
            for (int offset = 0; offset < 4; ++offset) {
                SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", area " << area.x() << "," << area.y() << " "
                                                << area.width() << "x" << area.height() << ", offset " << offset);
                // The widget at an offset in its window, as a painter maps it.
                QTransform toDevice;
                toDevice.scale(ratio, ratio);
                toDevice.translate(offset, offset);
                const QRect given = toDevice.map(QRegion(area)).boundingRect();
                const std::optional<DevicePixels> pixels = DevicePixelsOf(area, toDevice);
                ASSERT_TRUE(pixels.has_value());
                EXPECT_EQ(pixels->Width, given.width());
                EXPECT_EQ(pixels->Height, given.height());
                EXPECT_EQ(toDevice.map(pixels->At), QPointF(given.topLeft()));
                // Every widget pixel of the area shows, in order, and none from outside it.
                EXPECT_EQ(pixels->Columns.front(), area.left());
                EXPECT_EQ(pixels->Columns.back(), area.right());
                EXPECT_EQ(pixels->Rows.front(), area.top());
                EXPECT_EQ(pixels->Rows.back(), area.bottom());
                for (size_t i = 1; i < pixels->Rows.size(); ++i) {
                    EXPECT_LE(pixels->Rows[i] - pixels->Rows[i - 1], 1);
                    EXPECT_GE(pixels->Rows[i] - pixels->Rows[i - 1], 0);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tesmoral::testkit
