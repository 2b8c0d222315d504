// TMaskEdit: a masked edit field. It shows the edit text of its mask model
// (workspace/items/AnswerMask.h): literals as they are, the blank character in
// every place not typed yet; keys, pasted text and input methods go through
// the model, so the field's text always fits its mask. Its texts are 8-bit,
// in the code page of the character set it is given.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <string>

#include "workspace/items/AnswerMask.h"

class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent = nullptr);

    // A new mask: every place empty, the caret at the start. An empty mask
    // leaves a field without text that takes nothing.
    void SetEditMask(const std::string& mask);
    const std::string& GetEditMask() const { return m_maskText; }
    // The character set of the texts typed and shown.
    void SetCharset(std::uint8_t charset);
    std::uint8_t GetCharset() const { return m_charset; }

    // The text with its literals and the blank character of every empty place.
    std::string GetEditText() const { return m_model.EditText(); }
    // Sets the field from an edit text that fits the mask: false otherwise.
    bool SetEditText(const std::string& text);
    void SetCaret(int position);

    // A user's change is kept only when this accepts the new edit text;
    // otherwise the field goes back to what it showed before.
    void SetValidator(std::function<bool(const std::string&)> accept) { m_accept = std::move(accept); }

    const CEditMask& GetModel() const { return m_model; }

    // Types the text as the keyboard would, at the caret: how many characters were taken.
    int TypeText(const QString& text);

signals:
    // Every key pressed in the field, before the field acts on it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A change by the user was kept.
    void EditChanged();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Shows the model's edit text with the caret.
    void Show(int caret);
    // Keeps a change (or undoes it when the validator refuses it).
    void Commit(const CEditMask& before, int caretBefore, int caretAfter);
    // The selection's cells, or none.
    bool Selection(int& from, int& to) const;
    CEditMask::CTyped Classify(QChar c, bool& ok) const;

    CEditMask m_model;
    std::string m_maskText;
    std::uint8_t m_charset = 0;
    std::function<bool(const std::string&)> m_accept;
};
