#pragma once
// The program's one exception rule: run a body; on any exception log
// " -- Name -- Exception Raised -- " (or " -- Tag -- Name -- Exception Raised -- ") and
// return the caller's failure value.
#include "CLogFile.h"

#include <QString>
#include <type_traits>

namespace ExcGrdDetail {
inline void logRaised(const char* tag, const char* name)
{
    QString text = QStringLiteral(" -- ");
    if (tag && *tag) text += QString::fromLatin1(tag) + QStringLiteral(" -- ");
    text += QString::fromLatin1(name) + QStringLiteral(" -- Exception Raised -- ");
    WrtLg(text);
}
}  // namespace ExcGrdDetail

template <class R, class F>
R RunGrd(const char* name, R failVal, F&& body)
{
    try {
        return static_cast<R>(body());
    } catch (...) {
        ExcGrdDetail::logRaised(nullptr, name);
        return failVal;
    }
}

template <class R, class F>
R RunGrd(const char* tag, const char* name, R failVal, F&& body)
{
    try {
        return static_cast<R>(body());
    } catch (...) {
        ExcGrdDetail::logRaised(tag, name);
        return failVal;
    }
}

// For bodies without a result.
template <class F>
void RunGrdVoid(const char* name, F&& body)
{
    try {
        body();
    } catch (...) {
        ExcGrdDetail::logRaised(nullptr, name);
    }
}

template <class F>
void RunGrdVoid(const char* tag, const char* name, F&& body)
{
    try {
        body();
    } catch (...) {
        ExcGrdDetail::logRaised(tag, name);
    }
}

// For the operations whose exception line is not of the usual form (" -- CrtGrdDB --
// EXCEPTION RAISED -- "): logs the given line as it stands.
template <class R, class F>
R RunGrdLn(const QString& logLn, R failVal, F&& body)
{
    try {
        return static_cast<R>(body());
    } catch (...) {
        WrtLg(logLn);
        return failVal;
    }
}

template <class F>
void RunGrdLnVoid(const QString& logLn, F&& body)
{
    try {
        body();
    } catch (...) {
        WrtLg(logLn);
    }
}
