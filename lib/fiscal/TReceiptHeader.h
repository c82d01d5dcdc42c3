#pragma once
// The header of a receipt or confirmation: who, when and which transaction. The
// transaction print model fills it; the drivers print parts of it.

#include <QDateTime>
#include <QString>

#include <array>

namespace wx::fiscal {

class TReceiptHeader {
public:
    static constexpr int kCustomerLineCount = 6;

    virtual ~TReceiptHeader() = default;

    bool Flag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }
    // Customer lines 1 to 6.
    const QString &CustomerLine(int number) const { return m_customerLines.at(number - 1); }
    void SetCustomerLine1(const QString &text) { m_customerLines[0] = text; }
    void SetCustomerLine2(const QString &text) { m_customerLines[1] = text; }
    void SetCustomerLine3(const QString &text) { m_customerLines[2] = text; }
    void SetCustomerLine4(const QString &text) { m_customerLines[3] = text; }
    void SetCustomerLine5(const QString &text) { m_customerLines[4] = text; }
    void SetCustomerLine6(const QString &text) { m_customerLines[5] = text; }

    QString Cashier;
    QString DocumentText;
    int TransactionNumber = 0;
    QDateTime Date;
    QString Nip;
    QString Pesel;
    // 0 purchases only, 1 sales only, 2 both.
    quint8 Kind = 0;
    bool SecondFlag = false;
    QString CustomerText;
    // A copy printed again from the history: only ever a confirmation, which
    // then says "KOPIA" under its title.
    bool Copy = false;

private:
    bool m_flag = false;
    std::array<QString, kCustomerLineCount> m_customerLines;
};

} // namespace wx::fiscal
