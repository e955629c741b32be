/*
 * Pins the half-open bounds of TRect::Contains and the 16-bit arithmetic of TPoint with literal
 * coordinates on either side of each limit.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, RectangleExcludesRightAndBottomEdges) {
    const TRect box(TPoint(100, 40), TSize{32, 32});
    EXPECT_TRUE(box.Contains(TPoint(100, 40)));
    EXPECT_TRUE(box.Contains(TPoint(131, 71)));
    EXPECT_FALSE(box.Contains(TPoint(132, 40)));
    EXPECT_FALSE(box.Contains(TPoint(100, 72)));
    EXPECT_FALSE(box.Contains(TPoint(99, 40)));
}

TEST(Geometry, BoxAtTheCoordinateLimitDoesNotWrap) {
    const TRect box(TPoint(32760, 32760), TSize{32, 32});
    // The right edge works out as 32760 + 32 = 32792, above the 16-bit maximum of 32767; held in
    // 16 bits it would turn negative and shut this point out.
    EXPECT_TRUE(box.Contains(TPoint(32767, 32767)));
    EXPECT_FALSE(box.Contains(TPoint(-32768, -32768)));
}

TEST(Geometry, PointPlusOffsetNarrowsTo16Bits) {
    EXPECT_EQ((TPoint(100, 40) + TSize{32, 16}), TPoint(132, 56));
    EXPECT_EQ((TPoint(32767, 0) + TSize{1, 0}), TPoint(-32768, 0));
}
