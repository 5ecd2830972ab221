/*
 * Plain value types whose defaults make an empty, silent, one-time NotificationItem with a zero
 * delay, plus a component that adds nothing to its base.
 */
#pragma once
// The records of a local-notification schedule. Data only: nothing schedules them.
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace ZorvanSdkUltilities {

enum class NotificationType { Once = 0, Repeat = 1 };
enum class NotificationTimeType { DelayTime = 0, DelayDate = 1, DelayDateInWeek = 2, SpecificDate = 3 };
// Sunday = 0 up to Saturday = 6, the same numbering as tm_wday in the C library.
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct NotificationItem {
    int id = 0;
    std::string title;
    // Several texts fit here, while NotifyItemInfo holds a single content string.
    std::vector<std::string> content;
    std::string small_icon;
    std::string big_icon;
    bool hasSound = false;
    bool hasVibrate = false;
    NotificationType notificationType = NotificationType::Once;
    NotificationTimeType notificationTimeType = NotificationTimeType::DelayTime;
    int delayTime = 0;
    int delayDate = 0;
    DayOfWeek dateInWeek = DayOfWeek::Sunday;
    int exactHour = 0, exactMinute = 0, exactSecond = 0;
    std::string exactDate;
    int repeatTimes = 0;
};

struct NotifyItemInfo {
    std::string title;
    std::string content;
};

class NotificationSystem : public engine::Component {};

}  // namespace ZorvanSdkUltilities
