/*
 * Small text and command-line helpers: a one-pass replace, line splitting, fill and padding that
 * never shorten the text, and the switch test. namesSwitch holds the switch rule that
 * HasCmdLineSwitch applies to each argument. By default the switch test reads the list from
 * commandLineArguments.
 */
#include "lib/base/StrUtils.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace wx {

QStringList commandLineArguments()
{
    if (!QCoreApplication::instance())
        return {};
    QStringList arguments = QCoreApplication::arguments();
    // The first entry is the program path; an empty list stays empty.
    if (!arguments.isEmpty())
        arguments.removeFirst();
    return arguments;
}

QString StrReplaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

QStringList SplitAtLineBreaks(const QString &text)
{
    // CR LF is tried before LF and CR, so a CR LF pair counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // Example: "a\nb\n" splits into "a", "b" and an empty tail, and the tail is dropped. An empty
    // text gives one empty line, which is kept because the list has only one entry.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString StrFill(QChar c, int count)
{
    return count > 0 ? QString(count, c) : QString();
}

QString LPad(QChar c, const QString &text, int width)
{
    return StrFill(c, width - int(text.size())) + text;
}

QString RPad(QChar c, const QString &text, int width)
{
    return text + StrFill(c, width - int(text.size()));
}

QString LPadSpaces(const QString &text, int width)
{
    return LPad(QChar(' '), text, width);
}

QString RPadSpaces(const QString &text, int width)
{
    return RPad(QChar(' '), text, width);
}

QString CenterSpaces(const QString &text, int width)
{
    const int length = int(text.size());
    if (length >= width)
        return text;
    // Example: "abc" at width 8 gets 4 - 1 = 3 blanks in front, and RPadSpaces then adds 2 behind.
    return RPadSpaces(StrFill(QChar(' '), width / 2 - length / 2) + text, width);
}

bool namesSwitch(const QString &argument, const QString &name, const QString &switchChars,
                 Qt::CaseSensitivity sensitivity)
{
    // An empty argument or a lone switch character names no switch.
    if (argument.size() <= 1)
        return false;
    if (!switchChars.isEmpty() && !switchChars.contains(argument.front()))
        return false;
    // Everything after the first character is compared, so the first character is skipped even
    // when switchChars is empty and any character is accepted.
    return QStringView(argument).mid(1).compare(name, sensitivity) == 0;
}

bool HasCmdLineSwitch(const QString &name, const QString &switchChars, bool ignoreCase,
                      const QStringList &arguments)
{
    const auto sensitivity = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const QString &argument : arguments) {
        if (namesSwitch(argument, name, switchChars, sensitivity))
            return true;
    }
    return false;
}

} // namespace wx
