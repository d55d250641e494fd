#include "platform/widgets/Image.h"

#include "platform/widgets/qt/QtCanvas.h"
#include "platform/widgets/qt/QtControl.h"

#include <QLabel>
#include <QPixmap>

TImage::TImage(TForm& Owner, const std::string& Resource)
    : TControl(Owner)
    , FPicture(Resource)
{
    auto* Picture = new QLabel(QtClient(Owner));
    Picture->setPixmap(ResourcePixmap(Resource));
    Picture->resize(Picture->pixmap().size()); // the picture decides the size
    Adopt(Picture);
}
