#pragma once
// Where every benchmark's office starts: a fresh test database with PLN, USD
// and EUR, kept for the office's life with an attachment to fill it through.

#include "support/OfficeDriver.h"
#include "support/TestDatabase.h"

namespace wx::bench {

struct CurrencyOffice {
    CurrencyOffice()
    {
        attachment = database.attach();
        wx::test::LedgerModel model;
        wx::test::OfficeDriver office(attachment, model);
        for (const char *code : {"PLN", "USD", "EUR"})
            office.addCurrency(QString::fromLatin1(code), 0);
    }

    wx::test::TestDatabase database;
    db::Attachment attachment;
};

} // namespace wx::bench
