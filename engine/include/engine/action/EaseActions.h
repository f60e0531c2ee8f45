#pragma once
// Easing: wraps a timed action and reshapes its time curve. The wrapped action still starts and ends on
// the same values.

#include "engine/action/Action.h"

namespace engine {

class EaseRateAction : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return m_inner; }
    ~EaseRateAction() override;

protected:
    ActionInterval* m_inner = nullptr;
    float m_rate = 1.0f;
};

/// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseIn* clone() const override;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseOut* clone() const override;
};

/// Slow at both ends.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    void update(float t) override;
    EaseInOut* clone() const override;
};

}  // namespace engine
