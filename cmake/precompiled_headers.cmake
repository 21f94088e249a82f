# Precompiled headers for the targets with many sources: the standard library's <chrono> and
# <filesystem>, Qt Widgets and GoogleTest take most of the time of compiling each of their files.
# A target with one or two sources gains nothing from a header of its own and is left alone.

set(VELMO_PCH_STD
  <algorithm> <array> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <stdexcept> <string> <string_view> <utility> <vector>)

set(VELMO_PCH_QT
  <QApplication> <QByteArray> <QCheckBox> <QComboBox> <QCoreApplication> <QDate> <QDialog>
  <QGroupBox> <QHBoxLayout> <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QPainter>
  <QPushButton> <QString> <QStringList> <QTableWidget> <QVBoxLayout> <QWidget>)

set(VELMO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)

# velmo_precompile(<target> <kind>): kind is core (the library without Qt), ui (on Qt Widgets),
# core_test or ui_test.
function(velmo_precompile target kind)
  if(kind STREQUAL "core")
    set(headers ${VELMO_PCH_STD})
  elseif(kind STREQUAL "ui")
    set(headers ${VELMO_PCH_STD} ${VELMO_PCH_QT})
  elseif(kind STREQUAL "core_test")
    set(headers ${VELMO_PCH_STD} ${VELMO_PCH_TEST})
  elseif(kind STREQUAL "ui_test")
    set(headers ${VELMO_PCH_STD} ${VELMO_PCH_QT} <QTest> ${VELMO_PCH_TEST})
  else()
    message(FATAL_ERROR "velmo_precompile: unknown kind ${kind}")
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
