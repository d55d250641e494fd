#include "platform/widgets/WebLabel.h"

std::string TWebLabel::HintFor(const std::string& Url)
{
    return "Visit our web site\n" + Url;
}
