#pragma once

#include <QString>

namespace AppInfo {
// The application title: the window caption's first part, the settings application name and
// the title of most message boxes.
inline QString title() { return QStringLiteral("SORNAVEX Durovuz plus"); }
inline QString organization() { return QStringLiteral("SORNAVEX"); }
constexpr int versionMajor = 1;
constexpr int versionMinor = 1;
constexpr int versionRevision = 0;
// "V1.10": minor and revision written together without a point.
inline QString versionText()
{
    return QStringLiteral("V%1.%2%3").arg(versionMajor).arg(versionMinor).arg(versionRevision);
}
} // namespace AppInfo
