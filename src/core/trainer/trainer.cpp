#include "core/trainer/trainer.hpp"

#include "core/text/codec.hpp"

Trainer::Trainer(TrainerView& view, const TrainerServices& services, InstallFolder folder,
                 SettingsFile& settings)
    : view_(view), services_(services), folder_(std::move(folder)), settings_(settings) {}

void Trainer::releaseAppState() {
    state_ = AppState();
}

int Trainer::loadedCount() const {
    return static_cast<int>(state_.answers.size());
}

bool Trainer::questionOnScreen() const {
    return state_.currentIndex >= 1 && state_.currentIndex <= loadedCount();
}

const Text& Trainer::currentAnswer() const {
    static const Text none;
    return questionOnScreen() ? state_.answers[static_cast<std::size_t>(state_.currentIndex - 1)] : none;
}

Text Trainer::positionStatus(const Text& number) const {
    return questionOnScreen() ? codec::gbk("第 ") + number + codec::gbk(" 道题目")
                              : codec::gbk("本章没有可以显示的题目");
}

MessageAnswer Trainer::showMessage(MessageKind kind, const Text& message) {
    return showMessage(kind, message, defaultMessageTitle());
}

MessageAnswer Trainer::showMessage(MessageKind kind, const Text& message, const Text& title) {
    return services_.messages.show(kind, message, title);
}

void Trainer::endProgram() {
    services_.end.endProgram();
}
