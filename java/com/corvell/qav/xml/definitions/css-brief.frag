id
description
