#pragma once
// The About box's icon as a link to the maker's web site. The mouse follows
// it with a click or a double click (both are bound, as on the system the
// box was designed for, so a double click follows it twice); the keyboard
// reaches it with Tab and follows it with Enter or Space. It shows the focus
// with the style's focus frame.

#include <QLabel>

namespace kavex::about {

class IconLink : public QLabel {
    Q_OBJECT

public:
    explicit IconLink(QWidget* parent = nullptr);

signals:
    void followed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace kavex::about
