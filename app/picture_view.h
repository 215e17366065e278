#pragma once
// Painted pictures of the main window: each is drawn unscaled from its top-left corner into a
// fixed area and clipped to it.

#include <QFrame>
#include <QPixmap>
#include <QWidget>

// The banner, drawn into an area of 340 x 72 pixels.
class BannerView : public QWidget {
    Q_OBJECT
public:
    explicit BannerView(QWidget* parent = nullptr);

    // The banner of the interface language.
    void setChinese(bool chinese);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_banner;
    int m_language = -1;  // 1: Chinese, 0: English, -1: none drawn yet
};

// The selected model's picture inside an etched frame; the picture area is 167 x 155 pixels.
class ModelPictureView : public QFrame {
    Q_OBJECT
public:
    explicit ModelPictureView(QWidget* parent = nullptr);
    // Loads the picture (releasing the one before); a picture that cannot be loaded is not drawn.
    void setPicture(int pictureNumber);
    int picture() const { return m_pictureNumber; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_pictureNumber = 0;
    QPixmap m_picture;
};
