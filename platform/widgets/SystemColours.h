#pragma once

#include <QRgb>

// The desktop's system colours, fixed at the classic Windows values so that
// the windows look the same on every desktop.
namespace SystemColours {

constexpr QRgb clBtnFace = qRgb(212, 208, 200);
constexpr QRgb clBtnHighlight = qRgb(255, 255, 255);
constexpr QRgb clBtnShadow = qRgb(128, 128, 128);
constexpr QRgb cl3DDkShadow = qRgb(64, 64, 64);
constexpr QRgb clBtnText = qRgb(0, 0, 0);
constexpr QRgb clWindow = qRgb(255, 255, 255);
constexpr QRgb clActiveCaption = qRgb(10, 36, 106);
constexpr QRgb clGradientActiveCaption = qRgb(166, 202, 240);
constexpr QRgb clCaptionText = qRgb(255, 255, 255);
constexpr QRgb clInactiveCaption = qRgb(128, 128, 128);
constexpr QRgb clInactiveCaptionText = qRgb(212, 208, 200);

} // namespace SystemColours
