#pragma once
// One recognizer with the built-in templates for the stroke tests, made on first use and kept for the
// whole run (the templates never change).

#include "gesture/GeometricRecognizer.h"

inline const GestureRecognizer::GeometricRecognizer& loadedRecognizer() {
    static const GestureRecognizer::GeometricRecognizer recognizer = [] {
        GestureRecognizer::GeometricRecognizer made;
        made.loadTemplates();
        return made;
    }();
    return recognizer;
}
