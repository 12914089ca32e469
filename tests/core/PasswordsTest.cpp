#include "core/Passwords.h"

#include <gtest/gtest.h>

using namespace kovira;

TEST(Passwords, HashesAreSaltedAndVerify)
{
    setPasswordHashCost(PasswordHashCost::Minimum);
    const QString a = hashPassword("s3cret");
    const QString b = hashPassword("s3cret");
    EXPECT_NE(a, b);  // a fresh salt every time
    EXPECT_FALSE(a.contains("s3cret"));
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_TRUE(verifyPassword("s3cret", a));
    EXPECT_TRUE(verifyPassword("s3cret", b));
    EXPECT_FALSE(verifyPassword("S3cret", a));
    EXPECT_FALSE(verifyPassword("", a));
    // A value that is no hash of ours never matches, not even its own text.
    EXPECT_FALSE(verifyPassword("s3cret", "s3cret"));
    EXPECT_FALSE(verifyPassword("", ""));
}

TEST(Passwords, TheProgramsCostIsLibsodiumsInteractiveOne)
{
    setPasswordHashCost(PasswordHashCost::Interactive);
    const QString h = hashPassword("x");
    setPasswordHashCost(PasswordHashCost::Minimum);
    EXPECT_TRUE(h.contains("m=65536"));  // 64 MiB
}
