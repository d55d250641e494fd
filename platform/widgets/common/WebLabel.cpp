#include "platform/widgets/WebLabel.h"

std::string TWebLabel::Hint() const
{
    return "Visit our web site\n" + FUrl;
}
