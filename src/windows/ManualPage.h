#pragma once
// "Manual": the program's documents, one option button each, shown read-only.
#include "windows/PreferencesPage.h"

#include <array>

class QPlainTextEdit;

namespace tonvik {

class ManualPage : public PreferencesPage {
    Q_OBJECT
public:
    explicit ManualPage(PreferencesLinks links, QWidget* parent = nullptr);

    // Shows document `index` of preferenceDocs() in the viewer.
    void openDoc(int index);

    const std::array<QRadioButton*, 4>& docButtons() const { return m_docButtons; }
    QPlainTextEdit* docText() const { return m_docText; }

private:
    void loadControls() override;

    std::array<QRadioButton*, 4> m_docButtons{};
    QPlainTextEdit* m_docText = nullptr;
};

} // namespace tonvik
