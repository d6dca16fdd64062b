#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>

// Clicks `widget` at `pos` as a pointer does: it moves there first, so the
// place Qt knows the pointer at (where pop-up menus open) is where the click
// lands. Qt 6.8 takes no click on a pop-up menu that opened where no mouse
// event had put the pointer: the menu closes and its entry never runs.
inline void pointAndClick(QWidget* widget, QPoint pos) {
  QTest::mouseMove(widget, pos);
  QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
}

// The same at the middle of `widget`.
inline void pointAndClick(QWidget* widget) { pointAndClick(widget, widget->rect().center()); }
