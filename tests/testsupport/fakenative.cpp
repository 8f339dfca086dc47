#include "fakenative.h"

void CallRecorder::reset()
{
    callNames.clear();
    callArgs.clear();
    answers.clear();
    emit callsChanged();
}

int CallRecorder::countOf(const QString &name) const
{
    return int(callNames.count(name));
}

QVariantList CallRecorder::argsOf(const QString &name) const
{
    // When a name was called more than once, the last call wins.
    const qsizetype i = callNames.lastIndexOf(name);
    return i < 0 ? QVariantList() : callArgs.at(i);
}

QVariantList CallRecorder::allArgsOf(const QString &name) const
{
    QVariantList all;
    for (qsizetype i = 0; i < callNames.size(); ++i) {
        if (callNames.at(i) == name)
            all.append(QVariant(callArgs.at(i)));
    }
    return all;
}

void CallRecorder::setAnswer(const QString &name, const QVariant &value)
{
    answers.insert(name, value);
}

void CallRecorder::setAnswerFor(const QString &name, const QVariant &arg, const QVariant &value)
{
    // The key is built with toString, so 3 and "3" give the same key, such as "getKeydefine/3".
    answers.insert(name + QLatin1Char('/') + arg.toString(), value);
}

void CallRecorder::record(const QString &name, const QVariantList &args)
{
    callNames.append(name);
    callArgs.append(args);
    emit callsChanged();
}

QVariant CallRecorder::answered(const QString &name, const QVariant &fallback, const QVariantList &args)
{
    record(name, args);
    if (!args.isEmpty()) {
        const auto forArg = answers.constFind(name + QLatin1Char('/') + args.first().toString());
        if (forArg != answers.cend())
            return *forArg;
    }
    return answers.value(name, fallback);
}

void FakeView::setEnabled(bool isEnabled)
{
    // Always records and emits, even when the value is unchanged, unlike setConnectionState.
    record("setEnabled", {isEnabled});
    enabled = isEnabled;
    emit enabledChanged();
}

void FakeView::setConnectionState(int state)
{
    if (state == connection)
        return;
    connection = state;
    emit connectionStateChanged();
}
