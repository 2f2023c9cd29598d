/*
 * The default message-box title, built on first use and then shared.
 */
#include "core/services/message_box_service.hpp"

#include "core/text/codec.hpp"

const Text& defaultMessageTitle() {
    static const Text title = codec::gbk("信息：");
    return title;
}
