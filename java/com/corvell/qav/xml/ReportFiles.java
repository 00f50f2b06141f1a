package com.corvell.qav.xml;

import com.corvell.qav.report.ReportNode;
import java.io.BufferedWriter;
import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Writer;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.FileAlreadyExistsException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.SecureRandom;

/**
 * Writes one report file as XML or CSV, both UTF-8 without a byte-order
 * mark, into a temporary file beside it and renames that over the file, so a
 * failed report never leaves a partial file that looks like a report. The
 * temporary file is made as any new file is, so the report follows the
 * user's umask as the printed outputs do.
 */
final class ReportFiles {
    private static final SecureRandom RANDOM = new SecureRandom();

    private ReportFiles() {
    }

    /** A new file of a name nobody holds, made without replacing anything. */
    private static Path createTemporary(Path directory) throws IOException {
        for (int attempt = 0;; attempt++) {
            Path path = directory.resolve(".report-" + Long.toUnsignedString(RANDOM.nextLong(), 36) + ".tmp");
            try {
                Files.newOutputStream(path, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE).close();
                return path;
            } catch (FileAlreadyExistsException e) {
                if (attempt >= 100)
                    throw e;
            }
        }
    }

    /** Writes `<folder><fileName>.xml` or `.csv`; a null delimiter takes the root's. */
    static void write(ReportNode root, String folder, String fileName, boolean csv, String delimiter)
            throws IOException {
        Path target = Paths.get(folder + fileName + (csv ? ".csv" : ".xml"));
        Path directory = target.toAbsolutePath().getParent();
        Path temporary = createTemporary(directory);
        try {
            try (Writer out = new BufferedWriter(new OutputStreamWriter(Files.newOutputStream(temporary),
                    StandardCharsets.UTF_8.newEncoder()
                            .onUnmappableCharacter(CodingErrorAction.REPLACE)
                            .onMalformedInput(CodingErrorAction.REPLACE)))) {
                if (csv)
                    new CsvReportWriter(out, delimiter, null).writeDocument(root);
                else
                    new XmlReportWriter(out).writeDocument(root);
            }
            try {
                Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING);
            }
        } catch (IOException | RuntimeException e) {
            Files.deleteIfExists(temporary);
            throw e;
        }
    }
}
