#pragma once
// The frame of one IP address, under its four borderless octet fields: it
// looks like a single edit box and draws a dot in each gap between the
// fields. The dots follow the fields' real places and sizes, so no font or
// screen resolution can move them under a field. One dot is drawn for each
// full stop of the caption, which the dialog sets as its designed dot text.

#include <QLabel>

namespace kavex::discovery {

class AddressFrame : public QLabel {
    Q_OBJECT

public:
    explicit AddressFrame(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kavex::discovery
