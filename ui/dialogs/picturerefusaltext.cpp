// SPDX-License-Identifier: MIT
#include "dialogs/picturerefusaltext.h"

// Turns the code of a refusal into a sentence in the windows' language, with the names, sizes and
// limits taken from the refusal's other fields. Every case but Other returns its own text. Other,
// and a code without a case, reach the last line and show the refusal's English text untranslated,
// so a new code needs a case here to be translated.
QString PictureRefusalText::shown(const PictureRefusal &refusal)
{
    switch (refusal.code) {
    case PictureRefusal::None:
        return QString();
    case PictureRefusal::NoCells:
        return tr("グリッドにマスがありません");
    case PictureRefusal::FileName:
        return tr("ファイル名が UTF-8 ではないため、そのファイルを開けません");
    case PictureRefusal::NotFound:
        return tr("ファイルがありません");
    case PictureRefusal::CannotRead:
        // What detail holds depends on the code: here the reason for the failure, with
        // RendererMissing the place that was searched. fromStdString() reads it as UTF-8.
        return tr("ファイルを読めません (%1)").arg(QString::fromStdString(refusal.detail));
    case PictureRefusal::Unsupported:
        return tr("読める画像の形式ではありません");
    case PictureRefusal::BadData:
        return tr("画像のデータが壊れています");
    case PictureRefusal::CutShort:
        return tr("画像のデータが途中で終わっています (ファイルが欠けています)");
    case PictureRefusal::TooLarge:
        // Each arg() fills the lowest-numbered marker left, so the calls must keep the order
        // width, height, limit.
        return tr("画像が %1 × %2 ピクセルあり、この形式の画像を読むのに使える %3 MB を超えます")
            .arg(refusal.width)
            .arg(refusal.height)
            .arg(refusal.limitMegabytes);
    case PictureRefusal::Empty:
        return tr("画像が空です");
    case PictureRefusal::NoMemory:
        return tr("画像を読むためのメモリが足りません");
    case PictureRefusal::NoDarkPart:
        return tr("画像に半マス以上の暗い部分がありません");
    case PictureRefusal::NoLightPart:
        return tr("画像に半マス以上の明るい部分がありません");
    case PictureRefusal::NoOpaquePart:
        return tr("画像に半マス以上の不透明な部分がありません");
    case PictureRefusal::NoClearPart:
        return tr("画像に半マス以上の透明な部分がありません");
    case PictureRefusal::SvgTooSlow:
        // Dividing by 1000.0 rather than 1000 keeps the fraction: 2500 ms shows as 2.5 seconds,
        // not 2.
        return tr("SVG の描画が %1 秒で終わりませんでした").arg(refusal.limitMilliseconds / 1000.0);
    case PictureRefusal::SvgOverLimits:
        return tr("SVG の描画が上限 (メモリ %1 MB、CPU 時間 %2 秒) を超えたので止めました")
            .arg(refusal.limitMegabytes)
            .arg(refusal.limitSeconds);
    case PictureRefusal::SvgPictureLeftOut:
        return tr("SVG に埋め込まれた画像を描けません: 壊れているか、描画に使えるメモリ %1 MB を超えます")
            .arg(refusal.limitMegabytes);
    case PictureRefusal::RendererMissing:
        return tr("SVG を描くプログラムがインストールされていません (探した場所: %1)")
            .arg(QString::fromStdString(refusal.detail));
    case PictureRefusal::RendererFailed:
        return tr("SVG を描くプログラムが働きませんでした: %1").arg(QString::fromStdString(refusal.detail));
    case PictureRefusal::RendererReply:
        return tr("SVG を描くプログラムの答えが正しくありません");
    case PictureRefusal::Other:
        break;
    }
    return QString::fromStdString(refusal.english());
}
