// The check-value transforms: invertible over their whole domains, not the identity, and fixed.
#include "outcome/SeedTransforms.h"

#include <gtest/gtest.h>

namespace six {
namespace {

TEST(SeedTransformsTest, FirstPartIsInvertibleOnEveryNumberUpTo99) {
    for (int n = kFirstPartMin; n <= kFirstPartMax; ++n) {
        const double stored = firstPartTransform(n);
        EXPECT_NE(stored, n);
        EXPECT_EQ(firstPartInverse(stored), n) << n;
    }
}

TEST(SeedTransformsTest, SecondPartIsInvertibleOnEverySixDigitNumber) {
    int wrong = 0;
    for (int m = kSecondPartMin; m <= kSecondPartMax; ++m) {
        const double stored = secondPartTransform(m);
        if (stored == m || secondPartInverse(stored) != m)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

// Every installation's store was written with this pair: a change to it would fail them all.
TEST(SeedTransformsTest, StoredValuesOfEarlierStoresStayValid) {
    EXPECT_EQ(firstPartTransform(0), 311);
    EXPECT_EQ(firstPartTransform(12), 539);
    EXPECT_EQ(secondPartTransform(234567), 2999882);
}

TEST(SeedTransformsTest, InversesRoundAndGiveZeroOutsideTheTransformsRange) {
    const struct {
        double (*inverse)(double);
        double stored;
        double part;
    } cases[] = {
        {firstPartInverse, 539.4, 12},
        {firstPartInverse, 311, 0},
        {firstPartInverse, 0, 0},
        {firstPartInverse, -1e9, 0},
        {firstPartInverse, 1e9, 0},
        {secondPartInverse, 2999882 + 3, 234567},
        {secondPartInverse, 0, 0},
        {secondPartInverse, secondPartTransform(99999), 0},
        {secondPartInverse, secondPartTransform(1000000), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inverse(c.stored), c.part) << c.stored;
}

} // namespace
} // namespace six
