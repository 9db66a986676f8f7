// SPDX-License-Identifier: MIT
#include "dialogs/modeltext.h"

namespace {
// The model's texts as it spells them, for lupdate to find; a change on the
// model's side must be made here too (the English window test catches it).
[[maybe_unused]] const char *const modelTexts[] = {
    QT_TRANSLATE_NOOP("ModelText", "生成した迷路を消していいですか？"),
    QT_TRANSLATE_NOOP("ModelText", "メモリ割り当てに失敗"),
};
}

QString ModelText::shown(const char *text)
{
    return tr(text);
}
