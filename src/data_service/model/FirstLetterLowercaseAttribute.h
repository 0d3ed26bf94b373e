// Marks a model class (and the classes derived from it) so that the keys of its properties
// without a KeyNameAttribute start with a lower-case letter: PlayCount is stored as playCount.
#pragma once

class FirstLetterLowercaseAttribute {};
