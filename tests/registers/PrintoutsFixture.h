#pragma once
// What the tests of the printouts and their settings screens share: a session
// on either engine and the clerk's hands (open a screen, click, type, focus).

#include "printing/VoucherFixture.h"
#include "support/ClerkHands.h"

namespace kovira::test {

class PrintoutsTest : public ClerkHands<VoucherTest> {
protected:
    // The texts of the messages shown so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const MessageRequest& m : ts->dialogs.messages)
            texts << m.text;
        return texts;
    }
};

} // namespace kovira::test
