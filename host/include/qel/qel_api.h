// Everything a module needs of the host's core library.
#pragma once

#include <qel/assert_option.h>
#include <qel/change_key_util.h>
#include <qel/extension_data_content.h>
#include <qel/is_value_specified_enum.h>
#include <qel/snapshot_version_enum.h>
#include <qel/utf16_string.h>
#include <qel/utf8_string.h>
