#pragma once
// A test session over the fixture Lenguage.ini (English and Gujarati
// captions, fonts, focus colours and message texts).

#include "core/Cp1252.h"
#include "core/Language.h"
#include "support/TestFolders.h"
#include "support/TestSession.h"

#include <QFile>

namespace kovira::test {

inline std::unique_ptr<TestSession> localeSession(const QString& language, bool withDatabase = false)
{
    TestSessionOptions options;
    options.createSchema = withDatabase;
    auto ts = std::make_unique<TestSession>(options);
    const QString target = ts->path("Lenguage.ini");
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(fixturePath(QStringLiteral("Lenguage.ini")), target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    ts->setLanguage(language);
    LoadLanguageFonts(ts->session);
    return ts;
}

// Gujarati text of the display font, written as its bytes.
inline QString guj(const char* bytes)
{
    return fromCp1252(QByteArrayView(bytes));
}

} // namespace kovira::test
